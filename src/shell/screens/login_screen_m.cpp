#include "shell/screens/login_screen_m.h"
