#pragma once
// The twelfth part (dodekatemorion) and thirteenth part of a longitude: the degree within the sign
// multiplied by 12 or 13 and counted on from the start of the same sign.
class TPXTwelfthParts {
public:
  double Position() const { return position_; }
  // A longitude in [0, 360); stores it, then recomputes both parts.
  void SetPosition(double v);
  double TwelfthPart() const { return twelfthPart_; }
  void SetTwelfthPart(double v) { twelfthPart_ = v; }
  double ThirteenthPart() const { return thirteenthPart_; }

private:
  void CalcTwelfthPart();
  void CalcThirteenthPart();
  // 30 s + factor x d for the sign s and the degree d within it, brought below 360.
  double Part(double factor) const;

  double position_ = 0;
  double twelfthPart_ = 0;
  double thirteenthPart_ = 0;
};
