#pragma once

// Receives the progress of a long zip extraction as a position between the bounds the caller gave.
// It is called on the caller's thread between chunks; a window showing the progress dispatches its
// pending events there, so that it stays responsive during a long extraction.
class IZipProgress
{
public:
    virtual ~IZipProgress() = default;
    virtual void SetProgressPosition(int position) = 0;
};
