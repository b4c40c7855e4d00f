#pragma once

class CCSAPropertyPage;

// Checks the spelling of every control system's texts (name, description, comments, person, results
// achieved, source) as the page's part of the check over all pages, then tells the sheet how it ended.
void CheckCSASpelling(CCSAPropertyPage &page);
