#pragma once
// The message boxes live with the platform forms, so that every window reaches the one path.
#include "platform/forms/MessageHook.h"
