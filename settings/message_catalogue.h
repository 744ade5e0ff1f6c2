#pragma once
// The message catalogue: the message variables (messages.h), the element captions and the
// windows' own local texts (captions.h), each kept as one table with a column per language.
#include "settings/captions.h"
#include "settings/messages.h"
