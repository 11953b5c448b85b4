#pragma once
// A suggested trading strategy for the skill editor's strategy module. Every member is required;
// the description travels as "description".

#include "model/JsonCoding.h"

#include <QList>
#include <QString>

namespace quorvel {

struct AgentModuleStrategy {
    QString name;
    QString desc;
    QList<QString> indicators;
    QString entry;
    QString exit;
    QString riskManagement;

    static AgentModuleStrategy fromJson(const JsonReader& reader)
    {
        AgentModuleStrategy strategy;
        strategy.name = reader.required<QString>(u"name");
        strategy.desc = reader.required<QString>(u"description");
        strategy.indicators = reader.required<QList<QString>>(u"indicators");
        strategy.entry = reader.required<QString>(u"entry");
        strategy.exit = reader.required<QString>(u"exit");
        strategy.riskManagement = reader.required<QString>(u"riskManagement");
        return strategy;
    }
};

} // namespace quorvel
