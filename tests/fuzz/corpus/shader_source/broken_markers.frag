#pragma #pragma headerbody uniform  float uniform float
uniform x