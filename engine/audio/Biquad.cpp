/*
 * Derives normalised coefficients from a shape, centre or cutoff frequency and Q, then filters one
 * sample at a time. Design writes only the coefficients, so the Set calls keep the history in z1_
 * and z2_, while the factories start from zero.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

Biquad Biquad::LowPass(double hz, double q, double rate) {
    Biquad f;
    f.Design(Shape::LowPass, hz, q, rate);
    return f;
}

Biquad Biquad::HighPass(double hz, double q, double rate) {
    Biquad f;
    f.Design(Shape::HighPass, hz, q, rate);
    return f;
}

Biquad Biquad::BandPass(double hz, double q, double rate) {
    Biquad f;
    f.Design(Shape::BandPass, hz, q, rate);
    return f;
}

void Biquad::SetBandPass(double hz, double q, double rate) { Design(Shape::BandPass, hz, q, rate); }
void Biquad::SetLowPass(double hz, double q, double rate) { Design(Shape::LowPass, hz, q, rate); }

void Biquad::Design(Shape shape, double hz, double q, double rate) {
    // Keeps the frequency below half the sample rate: at 48000, a request for 30000 becomes 21600.
    const double w = 2 * std::numbers::pi * std::clamp(hz, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * std::max(q, 0.05));
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (shape) {
        case Shape::LowPass: b0_ = (1 - c) / 2; b1_ = 1 - c; b2_ = (1 - c) / 2; break;
        case Shape::HighPass: b0_ = (1 + c) / 2; b1_ = -(1 + c); b2_ = (1 + c) / 2; break;
        case Shape::BandPass: b0_ = alpha; b1_ = 0; b2_ = -alpha; break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + z1_;
    // z1_ needs the previous z2_, so it must be updated first.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace eng
