#include "signup/otp_verification_provider.h"
