#include "signup/signup_provider.h"
