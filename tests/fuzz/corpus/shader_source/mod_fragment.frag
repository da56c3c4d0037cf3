#pragma header
uniform float iTime;
void main() { gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv); }
