#pragma once

#include <QList>

#include <initializer_list>

#include "reports/ReportCatalog.h"

// Reports marked as the user's favourites for as long as a scene draws them; the scenes after it find
// the favourites as they were.
class CSceneFavourites
{
public:
    explicit CSceneFavourites(std::initializer_list<int> ids)
    {
        CReportCatalog &catalog = GetReportCatalog();
        for (int id : ids) {
            if (!catalog.IsFavorite(id)) {
                catalog.ToggleFavorite(id);
                m_marked << id;
            }
        }
    }
    ~CSceneFavourites()
    {
        for (int id : m_marked)
            GetReportCatalog().ToggleFavorite(id);
    }
    CSceneFavourites(const CSceneFavourites &) = delete;
    CSceneFavourites &operator=(const CSceneFavourites &) = delete;

private:
    QList<int> m_marked;
};
