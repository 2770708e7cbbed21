/*
 * Runs the server program: the parsed command line either starts the HTTP service, prints the
 * usage, or reads and changes the remote values in Redis and exits. When serving, the main thread
 * runs the service while a second thread waits for a stop signal and then stops it. Results go to
 * standard output and errors to standard error, with a nonzero exit code for a refused command
 * line, a failed value command or a failed bind.
 */
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Redis.h"
#include "RemoteValues.h"
#include "ServerCommandLine.h"
#include "Service.h"

namespace {

using namespace blendrix::server;

// Relies on the parser having filled `words`: the key first and, for a set, the value second.
int RunConfig(const ServerCommand& command) {
    RedisPool redis(command.settings.redis, 1);
    RemoteValues values(redis);
    std::string error;
    switch (command.kind) {
        case ServerCommand::Kind::ConfigSet:
            if (!values.Set(command.words[0], command.words[1], error)) {
                std::cerr << "blendrix-server: " << error << "\n";
                return 2;
            }
            return 0;
        case ServerCommand::Kind::ConfigUnset:
            if (!values.Unset(command.words[0], error)) {
                std::cerr << "blendrix-server: " << error << "\n";
                return 2;
            }
            return 0;
        default: {
            std::vector<std::pair<std::string, std::string>> list;
            std::vector<std::string> skipped;
            if (!values.List(list, skipped, error)) {
                std::cerr << "blendrix-server: " << error << "\n";
                return 1;
            }
            for (const auto& [key, json] : list)
                std::cout << key << "\t" << json << "\n";
            // Skipped keys go to standard error, which keeps the tab-separated list clean for
            // scripts, and they do not change the exit code.
            for (const std::string& key : skipped)
                std::cerr << "blendrix-server: the stored value of '" << key
                          << "' does not fit and is not served\n";
            return 0;
        }
    }
}

int Serve(const ServerCommand& command) {
    // SIGINT and SIGTERM end the server through one waiting thread; every other thread
    // starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the service is built, because a new thread inherits the mask of the one
    // that creates it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, writing to a connection the peer has closed could kill the process instead of
    // returning an error.
    std::signal(SIGPIPE, SIG_IGN);

    Service service(command.settings);
    std::string error;
    if (!service.Bind(error)) {
        std::cerr << "blendrix-server: " << error << "\n";
        return 1;
    }
    // The first line on standard output is the address: tests and scripts read it.
    std::cout << "blendrix-server listening on " << service.Origin() << std::endl;
    // Started only after Bind succeeds, so the early return above leaves no thread to join.
    std::thread waiter([&service, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.Stop();
    });
    service.Run();
    // Run also returns when listening failed; the waiter still needs its signal.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The waiter holds a reference to `service`, so it must end before this function returns and
    // destroys it.
    waiter.join();
    std::cerr << "blendrix-server: stopped\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ServerCommand command;
    std::string error;
    if (!ParseServerCommand(args, command, error)) {
        std::cerr << "blendrix-server: " << error << "\n" << ServerUsage();
        return 2;
    }
    if (command.kind == ServerCommand::Kind::Help) {
        std::cout << ServerUsage();
        return 0;
    }
    if (command.kind == ServerCommand::Kind::Serve)
        return Serve(command);
    return RunConfig(command);
}
