// The information box of "Info" → "Copyright".
#pragma once

void ShowAboutBox();
