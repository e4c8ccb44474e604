#pragma once
// The rounding helpers live with the platform layer so that every layer can use them.
#include "platform/Rounding.h"
