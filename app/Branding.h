#pragma once

namespace tarvix {

// The maker's support web site, opened from the banner, and the banner's credit line.
inline constexpr const char* kSupportAddress = "https://www.example.com/tarvix/";
inline constexpr const char* kCreditLine =
    "TARVIX 2007+ RDS by Orvane - support and updates at www.example.com/tarvix";
// The radiotext used until the operator types one; it fits the 64 characters of the field.
inline constexpr const char* kDefaultRadiotext = "TARVIX 2006+ RDS, www.example.com/tarvix";

}  // namespace tarvix
