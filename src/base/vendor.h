#pragma once

#include <string_view>

namespace tavrosine {

// The vendor's web server and the banner texts of a console run.
inline constexpr std::string_view kVendorHost = "www.quorvane.example";
inline constexpr std::string_view kVendorWebAddress = "https://www.quorvane.example/tavro/";
inline constexpr std::string_view kVendorProductPage = "https://www.quorvane.example/tavro/pro/";
inline constexpr std::string_view kVendorUninstallPage =
    "https://www.quorvane.example/tavro/pro/uninstall.html";
// Where the newest version number is published, on kVendorHost over plain HTTP.
inline constexpr std::string_view kVersionFilePath = "/files/tavrosine.dat";
inline constexpr std::string_view kVendorSupportAddress = "support@quorvane.example";
inline constexpr std::string_view kBannerNotice =
    "Copyright (C) 2026 Quorvane. All rights reserved.";

}  // namespace tavrosine
