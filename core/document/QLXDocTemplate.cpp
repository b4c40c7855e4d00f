#include "core/document/QLXDocTemplate.h"

using namespace Qt::Literals::StringLiterals;

SDocStrings CQLXDocTemplate::AnalysisDocStrings()
{
    return {u"quillestra"_s,
        QString(),
        u"quillestra"_s,
        u"Safety Analyses (*.qlx)"_s,
        u".qlx"_s,
        u"quillestra.Document"_s,
        u"quillestra Safety Analysis"_s};
}

CQLXDocTemplate::CQLXDocTemplate(DocumentFactory factory)
    : CSingleDocTemplate(AnalysisDocStrings(), std::move(factory))
{
}
