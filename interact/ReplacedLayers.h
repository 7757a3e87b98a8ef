// What the interaction side does when the drawing's layers are replaced or
// removed under it.
#pragma once

// Ends a drag in progress and drops every pointer into the old layers: the
// hit records and the figure menu's context.
void ForgetReplacedLayers();
