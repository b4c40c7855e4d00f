#pragma once

#include <QString>

// What the system's package manager answers about the product's package.
struct SPackageState
{
    bool installed = false;
    QString version;
    // The folder holding the installed program; empty when the package names none.
    QString location;
};

class IPackageQuery
{
public:
    virtual ~IPackageQuery() = default;
    virtual SPackageState Query() = 0;
};

// The name of the product's package.
constexpr const char16_t *PRODUCT_PACKAGE = u"quillestra";
