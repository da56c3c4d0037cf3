/*
 * Does the larger steps of affine arithmetic, where rotate and scale go through concat and so add
 * to what the matrix holds, while createBox and createGradientBox replace it.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

namespace platform::geom {

void Matrix::concat(const Matrix& m) {
  // All six results are computed before setTo writes any of them, so m may be this same matrix.
  double na = a * m.a + b * m.c;
  double nb = a * m.b + b * m.d;
  double nc = c * m.a + d * m.c;
  double nd = c * m.b + d * m.d;
  double ntx = tx * m.a + ty * m.c + m.tx;
  double nty = tx * m.b + ty * m.d + m.ty;
  setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::invert() {
  double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) {
    setTo(0, 0, 0, 0, -tx, -ty);
    return;
  }
  double na = d / det;
  double nb = -b / det;
  double nc = -c / det;
  double nd = a / det;
  double ntx = -(na * tx + nc * ty);
  double nty = -(nb * tx + nd * ty);
  setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::rotate(double radians) {
  double cs = std::cos(radians);
  double sn = std::sin(radians);
  concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::createBox(double sx, double sy, double rotation, double x, double y) {
  double cs = std::cos(rotation);
  double sn = std::sin(rotation);
  setTo(cs * sx, sn * sy, -sn * sx, cs * sy, x, y);
}

// With no rotation, width 200 at x 10 puts the centre at 110 and maps -819.2 to 10 and 819.2 to
// 210.
void Matrix::createGradientBox(double width, double height, double rotation, double x, double y) {
  createBox(width / 1638.4, height / 1638.4, rotation, x + width / 2, y + height / 2);
}

}  // namespace platform::geom
