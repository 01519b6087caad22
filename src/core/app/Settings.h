#pragma once

// Fixed settings of the program: the texts of the About block and its links.
namespace Settings {

inline constexpr const char* productName = "Pelmora";
inline constexpr const char* version = "1.0.0";
inline constexpr const char* developerCredit = "Команда Pelmora";
inline constexpr const char* contactEmail1 = "support@pelmora.app";
inline constexpr const char* contactEmail2 = "feedback@pelmora.app";
inline constexpr const char* privacyPolicyUrl = "https://pelmora.app/privacy";

} // namespace Settings
