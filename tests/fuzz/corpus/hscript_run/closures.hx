function counter() {
  var count = 0;
  return {inc: function() return ++count, get: function() return count};
}
var c = counter();
c.inc(); c.inc();
var x = 1;
var f = function() return x;
x = 2;
var x = 3;
function make() { var g; g = function() return g; return 1; }
for (i in 0...50) make();
[c.get(), f(), x];
