// Where the user's profile is kept and the names of its serial port keys: the organisation and
// application it is filed under, and the section of the COM port number and the ports' devices.
#pragma once

namespace axiora {

inline constexpr const char* kProfileOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kProfileApplication = "Motara";
inline constexpr const char* kCommSection = "COMM";
inline constexpr const char* kPortKey = "PORTNO";
inline constexpr int kDefaultPortIndex = 1;  // "COM2"

}  // namespace axiora
