#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

/// The values of one half of the editor's information panel; empty where there is nothing to tell.
struct EditInfo
{
    QString resolution;
    QString eyeSize;
    QString aspectRatio;
    QString channels = QStringLiteral("-");

    static EditInfo ofSource(const CIInput &input);
    static EditInfo ofOutput(const CIInput &input, const COOutput &output);
};
