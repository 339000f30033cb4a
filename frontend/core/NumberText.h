#ifndef DREL_NUMBERTEXT_H
#define DREL_NUMBERTEXT_H

namespace drel {

// The decimal number a typed text starts with: blanks, an optional sign, digits with an
// optional fraction, an optional exponent. Hexadecimal forms, "inf" and "nan" are not numbers
// here, nor is a value beyond the range of double: those, null and texts that do not start
// with a number give defaultValue. The decimal point is ".", whatever the locale.
// (Integers: leadingInt in ResourceFile.h.)
double leadingDouble(const char* text, double defaultValue);

} // namespace drel

#endif
