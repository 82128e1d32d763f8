#pragma once
// A second-order filter (the usual cookbook shapes) for the sound bank's
// synthesis. Transposed direct form II: cheap, and stable when swept.
namespace eng {

class Biquad {
public:
    static Biquad LowPass(double hz, double q, double rate);
    static Biquad HighPass(double hz, double q, double rate);
    // A gain of 1 at the centre frequency.
    static Biquad BandPass(double hz, double q, double rate);

    // Move the filter without clearing its state, for sweeps.
    void SetBandPass(double hz, double q, double rate);
    void SetLowPass(double hz, double q, double rate);
    float Process(float x);

private:
    enum class Shape { LowPass, HighPass, BandPass };
    void Design(Shape shape, double hz, double q, double rate);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace eng
