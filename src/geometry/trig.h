// Sine and cosine of the drawing's angles, with the same bits on every
// platform we build for.
#pragma once

namespace perfil {

/// sin and cos in extended precision, correctly rounded (computed in quad
/// precision and rounded once). The C libraries differ here: glibc reduces
/// the argument in software, the Windows runtime uses the x87 instruction,
/// whose built-in pi has 66 bits, so sin(pi) is 5.42e-20 there and 5.02e-20
/// here, and a cross line square to a north-south piece got other last digits.
/// The arctangent needs nothing of the kind: both libraries take it from the
/// same x87 instruction, so it agrees bit for bit.
long double SinL(long double radians);
long double CosL(long double radians);

}  // namespace perfil
