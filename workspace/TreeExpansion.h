#pragma once

// The expand and collapse buttons of the Identify Hazards tree: each visits the tree's items, parents
// before children, and applies this rule to each by its level (-1 root, 0 user, 1 task, 3 sub-process)
// with the button's pair of levels: expandLevel -1 and collapseLevel -2 expand everything, -2 and -1
// collapse everything, -1 and 0 collapse the users and expand everything else.
enum class ExpandStep
{
    Keep,
    Expand,
    Collapse,
};

ExpandStep GetExpandStep(int level, bool expanded, int expandLevel, int collapseLevel);
