/*
 * Registers the AttachmentData asset type, whose reflection sits in its header.
 */
#include "meta/AttachmentData.h"

ENG_REGISTER(AttachmentData);
