// A song script: hooks the game calls by name.
import flixel.FlxG;
import flixel.tweens.FlxTween as Tween;

var beats = 0;
final speeds = [1, 1.5, 2];

function onCreate() {
  trace('created');
  for (i in 0...speeds.length) {
    if (speeds[i] > 1) trace(i);
  }
}

function onBeatHit() {
  beats++;
  if (beats % 4 == 0) {
    FlxG.camera.zoom += 0.015;
  } else if (beats > 100) {
    beats = 0;
  }
  return beats;
}

function onUpdate(elapsed:Float) {
  var total = 0.0;
  for (step in [0.25, 0.5]) total += step * elapsed;
  return total;
}
