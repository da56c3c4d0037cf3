function deep(n) return deep(n + 1);
var caught = try deep(0) catch (e : Dynamic) "overflow";
function cmp(a, b) { [3, 1, 2].sort(cmp); return a - b; }
var viaSort = try [2, 1].sort(cmp) catch (e : Dynamic) "overflow";
function d(n) return n == 0 ? 0 : 1 + d(n - 1);
[caught, viaSort, d(200)];
