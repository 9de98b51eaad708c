#include "app/FineSessione.h"

// Windows ends a session through the program's windows: closing the main window releases the
// working copies.
FineSessione::FineSessione(std::function<void()> fine, QObject* parent)
    : QObject(parent), fine_(std::move(fine)) {}

FineSessione::~FineSessione() = default;
