#pragma once

// Texts of the new-analysis wizard in the string table (resources/strings/newanalysis.txt).
constexpr unsigned IDS_WIZARD_CAPTION = 129;
constexpr unsigned IDS_ADD_FROM_FORMS = 399;
