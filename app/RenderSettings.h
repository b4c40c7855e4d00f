#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class IRegistry;

// A text rendering asked for by Compare Versions renders the other analysis under the settings in
// effect in the program that asked: "ShowPostAssessment" (23) and "Active Dictionary" (103), with the
// overrides of its open analysis. They reach the rendering on its command line as
// "--RenderSetting:<id>=<value>"; only these two ids are taken, so a command line changes nothing else.
class CRenderSettings
{
public:
    CRenderSettings();
    ~CRenderSettings();
    CRenderSettings(const CRenderSettings &) = delete;
    CRenderSettings &operator=(const CRenderSettings &) = delete;

    // Takes "<id>=<value>"; false for an id other than 23 and 103 or a malformed text.
    bool Add(const QString &assignment);
    bool IsEmpty() const { return m_values.isEmpty(); }

    // From now on, until destroyed, the settings read the given values in place of the stored ones: the
    // opening of an analysis clears its overrides and reads the stored values (the active checklist is
    // loaded from them), so that is where the values must be.
    void Install();
    // Drops what the opening of the analysis wrote as its own overrides of the two settings, so that
    // the given values hold while the text is written.
    void ClearDocumentOverrides() const;

private:
    class CRegistryOverlay;
    QList<std::pair<int, QString>> m_values;
    std::unique_ptr<CRegistryOverlay> m_overlay;
    IRegistry *m_previous = nullptr;
};
