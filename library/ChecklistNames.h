#pragma once

#include <QString>

// Section and key names of the .qvd file, from the string table. Section names of users, tasks and
// sub-processes depend on the checklist's mode and legacy flags; these are the ones that do not.
struct SChecklistNames
{
    QString user;
    QString task;
    QString name;
    QString hazard;
    QString robot;
    QString subProcess;
    QString solution;
    QString opportunity;
    QString safetyFunction;
    QString hazardCategory;
    QString solutionCategory;
    QString opportunityCategory;
    QString safetyFunctionCategory;
};

const SChecklistNames &GetChecklistNames();

// String ids of the section names that change with the mode.
namespace ChecklistSectionIds {
constexpr unsigned INDUSTRIAL_USERS = 133;
constexpr unsigned INDUSTRIAL_TASKS = 134;
constexpr unsigned CONSUMER_USERS = 137;
constexpr unsigned CONSUMER_TASKS = 138;
constexpr unsigned PROCESS_USERS = 146;
constexpr unsigned PROCESS_TASKS = 147;
constexpr unsigned PROCESS_SUB_PROCESSES = 149;
constexpr unsigned LINE_ROBOTS = 488;
constexpr unsigned USERS = 538;
constexpr unsigned TASKS = 539;
constexpr unsigned SUB_PROCESSES = 551;
} // namespace ChecklistSectionIds
