#pragma once

class CAltMethodPropertyPage;

// Checks the spelling of the alternative method's explanations as the page's part of the check over
// all pages, then tells the sheet how it ended.
void CheckAltMethodSpelling(CAltMethodPropertyPage &page);
