import Type;
import a.b.Missing as M;
import tesmara.iris.ErrorSeverity;
import tesmara.iris.Iris;
using StringTools;
using Lambda;
using tesmara.iris.utils.Ansi;
using tesmara.iris.ErrorSeverityTools;
using unknown.C;
enum Color { Red; Green(v); }
var words = [" a ", "b "].map(function(w) return w.trim());
var n = 255;
var total = [1, 2, 3].count() + words.count();
var marks = [n.hex(4), "x".fg(208).stripColor(), ErrorSeverity.WARN.getPrefix()];
var kinds = [Type.enumIndex(Color.Green(1)), Type.enumConstructor(Color.Red), Type.getEnumName(Color.Red)];
try Type.enumIndex(5) catch (e:Dynamic) marks.push(e);
try "s".isEof() catch (e:Dynamic) marks.push(e);
[total, marks, kinds];
