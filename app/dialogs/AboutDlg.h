#pragma once

#include <Qt>

#include <optional>

#include "ui/HelpDialog.h"

// "About quillestra": the product's name and version, its mark, the maker's links and the product
// update history. Shift held as it opens adds the release tag and build stamp to the version line.
class CAboutDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 100;
    static constexpr int IDC_TAB = 1218;
    static constexpr int IDC_PICTURE = 1403;
    static constexpr int IDC_BANNER = 1099;
    static constexpr int IDC_ICON = 1357;
    static constexpr int IDC_VERSION = 1197;
    static constexpr int IDC_NOTICE = 1387;
    static constexpr int IDC_WEB_LINK = 1407;
    static constexpr int IDC_MAIL_LINK = 1408;
    static constexpr int IDC_HISTORY = 1178;

    // modifiers: the keys held as the box opens (the keyboard's state when not given).
    explicit CAboutDlg(QWidget *parent = nullptr, std::optional<Qt::KeyboardModifiers> modifiers = std::nullopt);
};
