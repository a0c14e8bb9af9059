#pragma once

// The dome camera's zoom lens: magnification 1x to 22x against the zoom motor's position, by a
// 22-point table with straight lines between its points.
namespace scczoom {

constexpr int kMinPosition = 8;
constexpr int kMaxPosition = 3652;
constexpr double kMinMagnification = 1;
constexpr double kMaxMagnification = 22;

double Magnification(int position);
int Position(double magnification);

}  // namespace scczoom
