#pragma once
// The core's messages in the user's language live in the session, which both windows share.
#include "session/CoreMessages.h"
