#pragma once

class CAMPane;
class CAltMethodPropertyPage;

// The pane of topic node of the alternative-method page, owned by the caller; null for a topic whose
// pane is not part of the program (its topic shows an empty pane area).
CAMPane *CreateAMPane(int node, CAltMethodPropertyPage &page);
