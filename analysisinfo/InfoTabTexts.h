/*
 * Declares pages whose public members are the interface to their owner: it sets them before the
 * page is shown and reads them after the dialog was accepted. The widgets stay private, and the
 * data exchange joins the two by control id.
 */
#pragma once

#include <QString>

#include <array>

#include "analysisinfo/InfoTabPage.h"

class QCheckBox;
class QLineEdit;

// The tabs that hold texts and check boxes only: Supplemental (206, wizard 205), Limits (150, wizard
// 144) and Sources (149, wizard 145).

class CInfoTabCompany : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_SHEET = 206;
    static constexpr unsigned IDD_WIZARD = 205;
    static constexpr int IDC_COMPANY = 1244;
    static constexpr int IDC_FACILITY = 1243;
    static constexpr int IDC_PRODUCT_ID = 1276;
    static constexpr int IDC_LIFECYCLE = 1277;
    // Shows the diagram of the lifecycle stages.
    static constexpr int IDC_LIFECYCLE_DIAGRAM = 1916;

    // templateId should be IDD_SHEET or IDD_WIZARD; a value other than IDD_WIZARD gives the
    // sheet's title.
    explicit CInfoTabCompany(unsigned templateId, QWidget *parent = nullptr);

    QString m_company;
    QString m_facilityLocation;
    QString m_productIdentifier;
    QString m_lifecycleStage;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    // These two edits are kept so that OnInitDialog can limit their typing; the other fields are
    // reached by id alone.
    QLineEdit *m_facility;
    QLineEdit *m_productId;
};

class CInfoTabLimits : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_SHEET = 150;
    static constexpr unsigned IDD_WIZARD = 144;
    static constexpr int IDC_LIMITS = 1055;
    static constexpr int IDC_PRELIMINARY = 2019; // to 2022: Detailed, Targeted, Alternative Method
    static constexpr int IDC_ALTERNATIVE_METHOD_LINK = 2023;
    static constexpr unsigned ALTERNATIVE_METHOD_TOPIC = 40007;

    explicit CInfoTabLimits(unsigned templateId, QWidget *parent = nullptr);

    QString m_limits;
    // In the order of the ids from IDC_PRELIMINARY, so Detailed is the one ticked by default. The
    // sheet overwrites this with the analysis's own types.
    std::array<bool, 4> m_assessmentTypes{false, true, false, false};

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    QLineEdit *m_limitsEdit;
};

class CInfoTabSources : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_SHEET = 149;
    static constexpr unsigned IDD_WIZARD = 145;
    static constexpr int IDC_SOURCES = 1060;

    explicit CInfoTabSources(unsigned templateId, QWidget *parent = nullptr);

    QString m_sources;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    QLineEdit *m_sourcesEdit;
};
