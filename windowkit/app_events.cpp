#include "windowkit/app_events.h"
