enum Shape { Circle(r); Rect(w, h); Empty; }
function area(s) {
  return switch (s.index) {
    case 0: 3 * s.args[0] * s.args[0];
    case 1: s.args[0] * s.args[1];
    default: 0;
  }
}
var shapes = [Shape.Circle(2), Shape.Rect(3, 4), Shape.Empty];
var total = 0;
for (s in shapes) total += area(s);
var label = switch (total) { case 24, 25: "small"; case 36 if (total > 30): "big"; default: "other"; };
[total, label, Shape.Rect(1, 2).compare(Shape.Rect(1, 2)), "" + Shape.Empty];
