class A extends B implements C {
  @:m static public var x(get, set):Map<String, Array<Int>>;
  function f(a:Int = 1):Void {}
}
typedef T = { > B, x : Int }