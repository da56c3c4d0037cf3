function fib(n) return n < 2 ? n : fib(n - 1) + fib(n - 2);
function outer(k) {
  function fact(n) return n <= 1 ? 1 : n * fact(n - 1);
  var add = function(a, ?b) return a + (b == null ? 0 : b);
  return add(fact(k), fib(k));
}
var fs = [];
for (i in 0...4) fs.push(function() return i * i);
var total = outer(6);
for (f in fs) total += f();
total;
