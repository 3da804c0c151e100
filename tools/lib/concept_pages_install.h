#pragma once
// The install step of the concept page texts: <dataDir>/concept_pages.txt becomes
// D:\DOZI\modzq_pages.txt when that file holds no user's text (data_install.h).
#include <filesystem>

namespace tinctor::tools {

std::filesystem::path conceptPagesSource(const std::filesystem::path& dataDir);
bool installConceptPages(const std::filesystem::path& dataDir);

}  // namespace tinctor::tools
