#include "installer/Services.h"

SiteAddresses DefaultSiteAddresses() {
    // The community sites' real addresses are not known to us; these stand in for them
    // under the reserved example domain.
    return {"https://threnlock.example.org/", "https://palvorine.example.org/",
            "https://donate.example.org/"};
}
