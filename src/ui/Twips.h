#pragma once
// Form layouts are given in twips (1/1440 inch); at the standard 96 logical dots per inch a
// pixel is 15 twips.
constexpr int twips(int value) {
    return (value + 7) / 15;
}
