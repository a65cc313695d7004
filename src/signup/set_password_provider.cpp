#include "signup/set_password_provider.h"
