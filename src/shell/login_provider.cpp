#include "shell/login_provider.h"
