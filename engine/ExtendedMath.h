// Arithmetic at a 64-bit mantissa, rounded to a double where a result is kept.
#pragma once

// Amounts are formed at this precision and rounded once, when stored or shown,
// so that a product lying near half a cent rounds the same way every time.
using Extended = long double;

// The nearest double; beyond the double range infinity with the value's sign,
// as masked overflow gives.
double ToDouble(Extended value);
