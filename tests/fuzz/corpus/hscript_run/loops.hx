var n = 0, s = "";
while (true) { n++; if (n > 5) break; if (n % 2 == 0) continue; s += n; }
do { n--; } while (n > 2);
var grid = [for (y in 0...3) [for (x in 0...3) x * y]];
var sum = 0;
for (row in grid) for (v in row) { if (v == 4) break; sum += v; }
var it = 0...3;
it.next();
for (i in it) sum += i;
[n, s, sum];
