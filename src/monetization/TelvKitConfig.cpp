/*
 * Each new configuration starts out holding the compiled-in attribution key.
 */
#include "monetization/TelvKitConfig.h"

#include "monetization/TelvKitApp.h"

TelvKitConfig::TelvKitConfig() : attributionApiKey(TelvKitApp::AttributionApiKey()) {}
