#pragma once
// The three-primary hue-circle model: a colour is either its yellow, red and blue strengths
// or a hue-circle point (hue H in degrees, chroma C in percent, depth D as a step 1..67 of
// the depth scale). Hue runs yellow 0, red 120, blue 240; chroma 0 is grey (equal shares),
// 100 a mixture of at most two primaries; depth step i stands for a total primary amount of
// 10 x 0.892^(67 - i) - 0.004, step 67 for exactly 10.
//
// The routines keep the argument order of the system's model; a reference argument is one
// the routine may write (several write into an input, as each says).
#include <cstdint>

namespace tinctor::colour {

// The depth scale v(1..67): the total primary amount that step i stands for.
float depthScaleValue(int step);

// Mode 1, step x to amount y: y := v at the real step x (10 at step 67); below step 1 y is
// left unchanged. Mode 2 (any mode but 1), amount x to step y: the real step whose amount is
// x; an amount below v(1), including 0 and negative amounts, gives step 1; an amount of 10
// or more leaves y unchanged. In both modes an x above 67 is first set to 66 in the caller's
// variable. A non-finite x leaves x and y unchanged.
void DepthStepScale(int16_t mode, float& x, float& y);

// Mode 1: strengths to hue and chroma. total := yellow + red + blue, always written; when it
// is not positive (or not finite) chroma := 0 and the hue is left unchanged: such a colour
// has no shade, and callers that compare shades treat it so. Mode 2: hue and chroma to the
// three shares (summing to 1) in yellow, red, blue; total is not touched, and a non-finite
// hue or chroma writes nothing. Other modes do nothing.
void PrimariesToHueSaturation(int16_t mode, float& yellow, float& red, float& blue, float& hue,
                              float& chroma, float& total);

// Mode 2: hue-circle point to strengths (the depth's amount split by the shares); a depth
// above 67 comes back as 66 in the caller's variable, a depth below 1 gives strengths 0.
// Other modes: strengths to point (depth left unchanged when the total is 10 or more).
void PrimariesToDch(int16_t mode, float& yellow, float& red, float& blue, float& hue,
                    float& chroma, float& depth);

// Undoes the model's hue warp (modes 1 and 2 alike) for a hue at chroma q (percent): the
// distance t of the hue from its nearest primary was moved to 60 - F' with
// F = 60 - 60 (t/60)^(1 + k + k t/60), k = (q/100)^5, F' = F (1 - 0.35 (1 - F/60)).
// Another mode, or a non-finite hue or q, gives -99.
void WarpHue(int16_t mode, float hue, float q, float& result);

// The chroma curve of the display colours: value x (unwarped hue at value x 0.6) / (value x
// 0.6); values below 0.01 pass unchanged; a non-finite value gives -99.
void WarpChroma(float value, float& result);

}  // namespace tinctor::colour
