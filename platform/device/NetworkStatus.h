#pragma once
// Whether the device has a network: any interface that is up, not the loopback, and holds an
// address that reaches beyond the link (not 127/8, 169.254/16, ::1 or fe80::/10).

#include <string>
#include <vector>

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool routableAddress = false;        // holds an address beyond the link
};

class NetworkStatus {
public:
    static NetworkReachability Of(const std::vector<NetworkInterface>& interfaces);
    static std::vector<NetworkInterface> Interfaces();   // the operating system's, one entry per address
    static NetworkReachability Current();                // Of(Interfaces()), in a page without a list

    static bool IsRoutableIPv4(const unsigned char (&address)[4]);
    static bool IsRoutableIPv6(const unsigned char (&address)[16]);
};
