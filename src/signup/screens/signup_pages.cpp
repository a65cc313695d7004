// The pages of this area are declared in their headers; this unit gives their library a body.
#include "signup/screens/delete_account_m.h"
#include "signup/screens/otp_verification_page.h"
#include "signup/screens/select_services_page.h"
