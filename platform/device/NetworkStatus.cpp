#include "platform/device/NetworkStatus.h"

#include <cstring>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

// Mobile modems name their links this way; everything else counts as a local network.
bool IsCarrier(std::string_view name) {
    // substr stops at the end of a shorter name, so "rmnet_data0" matches "rmnet" while "pd" is
    // simply unequal to "pdp".
    for (std::string_view prefix : {"wwan", "rmnet", "ccmni", "pdp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

NetworkReachability NetworkStatus::Of(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const NetworkInterface& i : interfaces) {
        if (!i.up || i.loopback || !i.routableAddress) continue;
        // One usable local link decides at once, whatever the order: "rmnet0" followed by "wlan0"
        // still gives ViaLocalAreaNetwork.
        if (!IsCarrier(i.name)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

bool NetworkStatus::IsRoutableIPv4(const unsigned char (&a)[4]) {
    if (a[0] == 0 || a[0] == 127) return false;
    return !(a[0] == 169 && a[1] == 254);
}

bool NetworkStatus::IsRoutableIPv6(const unsigned char (&a)[16]) {
    static const unsigned char zero[16] = {};
    if (std::memcmp(a, zero, 15) == 0 && (a[15] == 0 || a[15] == 1)) return false;  // :: and ::1
    // fe80::/10 fixes ten bits: all of a[0] and the top two of a[1]. So fe80 to febf are refused,
    // while fec0 passes because 0xc0 & 0xc0 is not 0x80.
    return !(a[0] == 0xfe && (a[1] & 0xc0) == 0x80);
}

NetworkReachability NetworkStatus::Current() {
#ifdef __EMSCRIPTEN__
    // Asked every few frames in line (a page has no thread to ask on): no list is made for it.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ViaLocalAreaNetwork
                                                           : NetworkReachability::NotReachable;
#else
    return Of(Interfaces());
#endif
}

std::vector<NetworkInterface> NetworkStatus::Interfaces() {
    std::vector<NetworkInterface> out;
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces, only whether the browser is online: one local network, or none.
    if (EM_ASM_INT({ return navigator.onLine ? 1 : 0; })) out.push_back({"browser", true, false, true});
    return out;
#endif
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        NetworkInterface entry{i->ifa_name ? i->ifa_name : "", (i->ifa_flags & IFF_UP) != 0,
                               (i->ifa_flags & IFF_LOOPBACK) != 0, false};
        if (i->ifa_addr->sa_family == AF_INET) {
            unsigned char bytes[4];
            std::memcpy(bytes, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, 4);
            entry.routableAddress = IsRoutableIPv4(bytes);
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            unsigned char bytes[16];
            std::memcpy(bytes, &reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr, 16);
            entry.routableAddress = IsRoutableIPv6(bytes);
        } else {
            continue;  // link-layer entries carry no address
        }
        out.push_back(std::move(entry));
    }
    freeifaddrs(list);
    return out;
}
