#pragma once

#include <QByteArray>

#include <array>

// The program's icon: one drawing, installed as SVG and as PNG at the usual sizes.
namespace installer {

QByteArray kervaleIconSvg();
std::array<int, 4> kervaleIconSizes();
// The drawing rendered at `size` x `size` pixels, as PNG.
QByteArray kervaleIconPng(int size);

} // namespace installer
